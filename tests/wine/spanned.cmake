# End-to-end spanned sets: sets written by sfxpack into one folder per disk, drive A:
# switched between them while the stub waits at its disk prompts
# (spanned_scenarios.sh holds the steps and checks).
add_scenario_tests(spanned spanned_scenarios.sh SCENARIOS
  exe_volumes zip_volumes sample_tree wrong_disk unlabelled_retry unlabelled_ignore cancel
  later_disk subfolder descriptor_at_disk_start descriptor_cut_0 descriptor_cut_6
  unsigned_descriptor_cut_0 unsigned_descriptor_cut_6 pypipe_refused pypipe_empty_cut_0
  pypipe_empty_cut_6 zippipe_descriptor_at_disk_start pypipe_stray_bytes_cut_14
  pypipe_folder_with_data)
