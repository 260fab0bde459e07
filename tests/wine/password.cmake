# Encrypted archives end to end: the password dialog, right and wrong passwords,
# Cancel, the 254-character limit and the password kept for a second run
# (password_scenarios.sh holds the steps and checks).
set(PASSWORD_SCENARIOS
  writer_zip_stored writer_zip_deflated writer_7z_stored writer_7z_deflated
  dialog wrong_password cancel no_password_option length_limit second_run)
foreach(scenario ${PASSWORD_SCENARIOS})
  add_wine_test(password_${scenario}
    ${CMAKE_CURRENT_SOURCE_DIR}/password_scenarios.sh ${scenario}
    ${CMAKE_CURRENT_BINARY_DIR}/password-runs $<TARGET_FILE:tarvelsfx>
    ${HOST_TOOLS_DIR}/sfxpack/sfxpack ${CMAKE_CURRENT_BINARY_DIR}/driver.exe)
endforeach()
