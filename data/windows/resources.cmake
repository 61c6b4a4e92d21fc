# The Windows programs' resources (resources.rc.in): the icon and the version resource.

# Called by the folder that makes a Windows program, for each: its icon, product name,
# version and the description Explorer shows for it.
function(dolvan_windows_resources target description)
  set(DOLVAN_RC_NAME ${target})
  set(DOLVAN_RC_DESCRIPTION "${description}")
  set(DOLVAN_RC_ICON ${PROJECT_SOURCE_DIR}/data/windows/dolvan.ico)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/resources.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
