# The runs and checks of the fuzz targets (tests/fuzz/fuzz_inputs.h) in the host tests,
# which replay every input that a target ever failed on (tests/fuzz/regressions/) and
# test the checks themselves.
set(FUZZ_RUN_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/fuzz/archive_run_input.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/spanned_run_input.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/startup_input.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/run_checks.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/expected_run.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/reference_reader.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/spanned_layout.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/windows_names.cpp
  ${CMAKE_SOURCE_DIR}/tests/fuzz/windows_path.cpp)
# The run checks count each refill of the byte source (tests/fuzz/run_checks.cpp).
set(FUZZ_RUN_LINK_OPTIONS -Wl,--wrap=_Z9FillInputv)
target_link_options(host_tests PRIVATE ${FUZZ_RUN_LINK_OPTIONS})
target_sources(host_tests PRIVATE ${FUZZ_RUN_SOURCES})
target_compile_definitions(host_tests PRIVATE
  FUZZ_REGRESSIONS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/regressions")
