# End-to-end scenarios of the stub: each builds its self-extractor with sfxpack at test
# time and drives it with the test driver (stub_scenarios.sh holds the steps and checks).
add_scenario_tests(stub stub_scenarios.sh SCENARIOS
  info_box incomplete_file header_corrupt header_from_section_table
  preprompt_ok preprompt_ok_cancel preprompt_yes_no
  dialog_configured dialog_long_name auto_folder auto_folder_quoted
  noauto_keeps_configured_folder old_windows
  bad_end_record)
