# Build step: mkres turns the readable sources beside this file into
# ${CMAKE_BINARY_DIR}/generated/built_in_resources.cpp (the stored message table
# and the compressed password template). The build fails when mkres refuses them.
# In the host tree mkres is a target of its own; the cross tree takes the host
# tree's build of it from HOST_TOOLS_DIR.
set(RESOURCE_SOURCE_FILES
  ${CMAKE_CURRENT_LIST_DIR}/messages.txt
  ${CMAKE_CURRENT_LIST_DIR}/main_dialog.dlg
  ${CMAKE_CURRENT_LIST_DIR}/password_dialog.dlg)

if(TARGET mkres)
  set(MKRES_COMMAND $<TARGET_FILE:mkres>)
  set(MKRES_DEPENDS mkres)
else()
  set(MKRES_COMMAND ${HOST_TOOLS_DIR}/mkres/mkres)
  set(MKRES_DEPENDS ${HOST_TOOLS_DIR}/mkres/mkres)
  if(NOT EXISTS ${MKRES_COMMAND})
    message(STATUS "mkres not found yet at ${MKRES_COMMAND}: build the host tree before this one")
  endif()
endif()

set(GENERATED_RESOURCES ${CMAKE_BINARY_DIR}/generated/built_in_resources.cpp)
add_custom_command(
  OUTPUT ${GENERATED_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${MKRES_COMMAND} ${RESOURCE_SOURCE_FILES} ${GENERATED_RESOURCES}
  DEPENDS ${RESOURCE_SOURCE_FILES} ${MKRES_DEPENDS}
  COMMENT "Compressing the message table and the dialog templates"
  VERBATIM)
set(STUB_GENERATED_SOURCES ${GENERATED_RESOURCES})
# Every target that compiles the generated file depends on this one, which alone runs
# mkres: each would otherwise carry a copy of the rule, and a parallel build could run
# two at once and have one fail to write the file the other holds open.
add_custom_target(built_in_resources DEPENDS ${GENERATED_RESOURCES})
