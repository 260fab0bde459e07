# The command run after extraction, end to end: a probe program (test tooling, built
# like the driver: x86_64, may use the C runtime) records how it was started;
# command_scenarios.sh holds the steps and checks.
find_program(MINGW64_CXX x86_64-w64-mingw32-g++ REQUIRED)
set(COMMAND_PROBE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/driver/command_probe.cpp)
set(COMMAND_PROBE_EXE ${CMAKE_CURRENT_BINARY_DIR}/command_probe.exe)
add_custom_command(OUTPUT ${COMMAND_PROBE_EXE}
  COMMAND ${MINGW64_CXX} -std=c++20 -O2 -Wall -Wextra -Werror -static -mwindows
    -o ${COMMAND_PROBE_EXE} ${COMMAND_PROBE_SOURCE}
  DEPENDS ${COMMAND_PROBE_SOURCE}
  COMMENT "Building the command probe (x86_64)")
add_custom_target(command_probe ALL DEPENDS ${COMMAND_PROBE_EXE})

add_scenario_tests(command command_scenarios.sh EXTRA ${COMMAND_PROBE_EXE} SCENARIOS
  arguments_and_folder install_verb no_association missing_file unchecked
  search_path folder_change_fails archive_manager)
