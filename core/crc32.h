// CRC-32 of the ZIP format: reflected polynomial 0xEDB88320, table-driven,
// one byte at a time. The register lives in ExtractionState.CrcRegister;
// each user presets it to all ones and complements it at the end.
#pragma once
#include <stdint.h>

uint32_t CrcTableEntry(uint32_t n);
void BuildCrcTable();
// Runs the register over count bytes; neither presets nor complements it.
void UpdateCrc(const uint8_t* buffer, uint32_t count);

extern uint32_t CrcTable[256];
