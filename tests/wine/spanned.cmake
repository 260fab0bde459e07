# End-to-end spanned sets: sets written by sfxpack into one folder per disk, drive A:
# switched between them while the stub waits at its disk prompts
# (spanned_scenarios.sh holds the steps and checks).
set(SPANNED_SCENARIOS
  exe_volumes zip_volumes sample_tree wrong_disk unlabelled_retry unlabelled_ignore cancel
  later_disk subfolder)
foreach(scenario ${SPANNED_SCENARIOS})
  add_wine_test(spanned_${scenario}
    ${CMAKE_CURRENT_SOURCE_DIR}/spanned_scenarios.sh ${scenario}
    ${CMAKE_CURRENT_BINARY_DIR}/spanned-runs $<TARGET_FILE:tarvelsfx>
    ${HOST_TOOLS_DIR}/sfxpack/sfxpack ${CMAKE_CURRENT_BINARY_DIR}/driver.exe)
endforeach()
