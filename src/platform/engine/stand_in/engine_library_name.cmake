# The engine library's file name, read from the contract header so the build and the
# loader can never disagree: sets TORVI_ENGINE_OUTPUT_NAME ("torvi_ocr_engine" for
# "libtorvi_ocr_engine.so").
set(contract_header ${CMAKE_CURRENT_LIST_DIR}/../contract/engine_contract.h)
file(STRINGS ${contract_header} engine_line REGEX "kEngineLibraryLinux = \"lib[A-Za-z0-9_]+\\.so\"")
string(REGEX REPLACE ".*\"lib([A-Za-z0-9_]+)\\.so\".*" "\\1" TORVI_ENGINE_OUTPUT_NAME "${engine_line}")
if(NOT TORVI_ENGINE_OUTPUT_NAME)
  message(FATAL_ERROR "no engine library name in ${contract_header}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${contract_header})
