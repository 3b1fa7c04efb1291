# Writes the programs' version text: the project's version, and the git revision when the source
# is a checkout. Run at every build; the file is rewritten only when the text changes.
# Takes SOURCE_DIR, VERSION, INPUT and OUTPUT.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
  OUTPUT_VARIABLE revision
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed OR revision STREQUAL "")
  set(ZELTO_VERSION_TEXT "${VERSION}")
else()
  set(ZELTO_VERSION_TEXT "${VERSION} (git ${revision})")
endif()
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
