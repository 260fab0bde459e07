# After linking: the builder and the header check find the ParameterBlock by its
# 8 marker bytes, so they must occur exactly once in tarvelsfx.exe. The checker
# is a host tool (tools/markercheck) from HOST_TOOLS_DIR.
add_custom_command(TARGET tarvelsfx POST_BUILD
  COMMAND ${HOST_TOOLS_DIR}/markercheck/markercheck $<TARGET_FILE:tarvelsfx>
  COMMENT "Checking that tarvelsfx.exe holds the parameter block marker once"
  VERBATIM)
