# The Windows-side test driver and the small program its own test drives. Both are
# 64-bit console programs, which Wine runs natively also where its 32-bit side goes
# through an emulator. The cross tree's compiler makes 32-bit code, so they are built
# with the x86_64 mingw compiler directly; they may use its C and C++ runtime.
find_program(MINGW64_CXX x86_64-w64-mingw32-g++ REQUIRED)
set(DRIVER_DIR ${CMAKE_CURRENT_SOURCE_DIR}/driver)
set(DRIVER_FLAGS -std=c++20 -O2 -Wall -Wextra -Werror -static)

set(DRIVER_SOURCES
  ${DRIVER_DIR}/main.cpp ${DRIVER_DIR}/steps.cpp ${DRIVER_DIR}/window_view.cpp
  ${DRIVER_DIR}/icon_check.cpp ${DRIVER_DIR}/stub_process.cpp ${DRIVER_DIR}/text_watch.cpp
  ${DRIVER_DIR}/wine_drives.cpp)
file(GLOB DRIVER_HEADERS ${DRIVER_DIR}/*.h)
set(DRIVER_EXE ${CMAKE_CURRENT_BINARY_DIR}/driver.exe)
add_custom_command(OUTPUT ${DRIVER_EXE}
  COMMAND ${MINGW64_CXX} ${DRIVER_FLAGS} -o ${DRIVER_EXE} ${DRIVER_SOURCES} -luser32 -lgdi32
  DEPENDS ${DRIVER_SOURCES} ${DRIVER_HEADERS}
  COMMENT "Building the Wine test driver (x86_64)")

set(SAMPLE_APP_EXE ${CMAKE_CURRENT_BINARY_DIR}/sample_app.exe)
add_custom_command(OUTPUT ${SAMPLE_APP_EXE}
  COMMAND ${MINGW64_CXX} ${DRIVER_FLAGS} -o ${SAMPLE_APP_EXE} ${DRIVER_DIR}/sample_app.cpp -luser32
  DEPENDS ${DRIVER_DIR}/sample_app.cpp
  COMMENT "Building the driver's sample program (x86_64)")

set(SESSION_KEEPER_EXE ${CMAKE_CURRENT_BINARY_DIR}/session_keeper.exe)
add_custom_command(OUTPUT ${SESSION_KEEPER_EXE}
  COMMAND ${MINGW64_CXX} ${DRIVER_FLAGS} -mwindows -o ${SESSION_KEEPER_EXE}
    ${DRIVER_DIR}/session_keeper.cpp
  DEPENDS ${DRIVER_DIR}/session_keeper.cpp
  COMMENT "Building the Wine session keeper (x86_64)")

add_custom_target(wine_driver ALL DEPENDS ${DRIVER_EXE} ${SAMPLE_APP_EXE} ${SESSION_KEEPER_EXE})
windows_path(SAMPLE_APP_WINDOWS ${SAMPLE_APP_EXE})

# The driver's own test, against the sample program: a stop-icon box with two lines,
# a dialog with its controls, an About box, a filled field, and Close; then a Yes/No box
# whose No ends the program without its dialog.
add_wine_test(wine_driver_reads_boxes_and_dialogs
  ${CMAKE_CURRENT_SOURCE_DIR}/wine-run.sh ${DRIVER_EXE}
  env SAMPLE_FOLDER "C:\\some folder"
  run "${SAMPLE_APP_WINDOWS} stop"
  wait-box expect-title "Sample Box" expect-text "First line\nsecond line"
  expect-icon stop expect-buttons IDOK press IDOK
  wait-dialog expect-title "Sample Dialog - sample_app.exe"
  expect-control 101 "Intro & text" expect-control 106 "C:\\some folder" expect-hidden 111
  press 112 wait-box expect-text "About the sample" expect-icon none press IDOK
  wait-dialog set-text 106 "D:\\x" expect-control 106 "D:\\x"
  press IDCANCEL expect-exit 0)
add_wine_test(wine_driver_no_ends_without_dialog
  ${CMAKE_CURRENT_SOURCE_DIR}/wine-run.sh ${DRIVER_EXE}
  run "${SAMPLE_APP_WINDOWS} yesno"
  wait-box expect-buttons IDYES,IDNO expect-icon none press IDNO expect-exit 0)
