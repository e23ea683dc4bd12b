# The build's validation step: a broken definition fails it with "file: control:
# fault"; sound ones pass and name the title in the index.
set(window "Caption = \"Астрономія\"\nClientWidth = 600\nClientHeight = 400\n")
set(button "[[control]]\nkind = \"CommandButton\"\nname = \"Command1\"\nLeft = 0\nTop = 0\nWidth = 900\nHeight = 300\nCaption = \"далі\"\n")
foreach(target y nowhere)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/content/x/screen.toml "name = \"x\"\n${window}${button}go = \"${target}\"\n")
  file(WRITE ${WORK}/content/y/screen.toml "name = \"y\"\n${window}Visible = false\n")
  execute_process(COMMAND ${TOOL} content index.toml WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(target STREQUAL "y")
    file(READ ${WORK}/index.toml index)
    if(NOT rc EQUAL 0 OR NOT index MATCHES "title = \"x\"")
      message(FATAL_ERROR "sound definitions refused: ${err}")
    endif()
  elseif(rc EQUAL 0 OR NOT err STREQUAL "content/x/screen.toml: Command1: go names missing screen nowhere\n")
    message(FATAL_ERROR "a broken definition passed, or its message is not \"file: control: fault\": ${err}")
  endif()
endforeach()
