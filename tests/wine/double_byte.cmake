# Names stored in the code pages of double-byte systems (932 and 950), with Wine running
# in that code page (double_byte_scenarios.sh holds the steps and checks).
add_scenario_tests(double_byte double_byte_scenarios.sh SCENARIOS
  cp932_python cp932_bsdtar cp950_python cp950_bsdtar cp932_password cp950_password cp932_program_name
  cp950_unmapped_pair)
