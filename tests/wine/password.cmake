# Encrypted archives end to end: the password dialog, right and wrong passwords,
# Cancel, the 254-character limit and the password kept for a second run
# (password_scenarios.sh holds the steps and checks).
add_scenario_tests(password password_scenarios.sh SCENARIOS
  writer_zip_stored writer_zip_deflated writer_7z_stored writer_7z_deflated
  dialog wrong_password cancel no_password_option length_limit second_run)
