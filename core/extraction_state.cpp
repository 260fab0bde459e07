/*
 * Defines the single instance of each global declared in the header.
 */
#include "core/extraction_state.h"

ExtractionStateRecord ExtractionState;
MemberHeaderRecord MemberHeader;
char MemberPath[kNameBufferSize];
char DisplayName[kNameBufferSize];
int DescriptorFollows;
uint32_t PasswordNeeded;
char* EnteredPassword;
