# End-to-end extraction: archives written at test time by zip, 7z, Python's zipfile (also
# on a pipe) and bsdtar, extracted through the dialog and unattended, and hostile and
# damaged archives (extract_scenarios.sh holds the steps and checks).
add_scenario_tests(extract extract_scenarios.sh SCENARIOS
  writer_zip1 writer_zip9 writer_7z writer_pystored writer_pydeflated writer_pydescriptors writer_pyunsigned
  writer_bsdtar pypipe_refused pypipe_empty pypipe_fake_end pypipe_inner_archive
  pypipe_folder_with_data comment_holds_end_record
  dialog_run dialog_writers overwrite abort hostile_names damaged)
