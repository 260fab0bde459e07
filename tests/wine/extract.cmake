# End-to-end extraction: archives written at test time by zip, 7z and Python's zipfile,
# extracted through the dialog and unattended, and hostile and damaged archives
# (extract_scenarios.sh holds the steps and checks).
set(EXTRACT_SCENARIOS
  writer_zip1 writer_zip9 writer_7z writer_pystored writer_pydeflated writer_pydescriptors
  dialog_run dialog_writers overwrite abort hostile_names damaged)
foreach(scenario ${EXTRACT_SCENARIOS})
  add_wine_test(extract_${scenario}
    ${CMAKE_CURRENT_SOURCE_DIR}/extract_scenarios.sh ${scenario}
    ${CMAKE_CURRENT_BINARY_DIR}/extract-runs $<TARGET_FILE:tarvelsfx>
    ${HOST_TOOLS_DIR}/sfxpack/sfxpack ${CMAKE_CURRENT_BINARY_DIR}/driver.exe)
endforeach()
