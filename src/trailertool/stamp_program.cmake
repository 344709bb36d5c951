# Stamps one program after its link: cmake -DHALLMARKER=... -DPROGRAM=... -P
# this file. The tool's dots stay out of the build log; a run that failed
# (any status but 0) or did not end in a stamp fails the build with the
# tool's whole output.
execute_process(COMMAND ${HALLMARKER} ${PROGRAM}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "(imprinting stamp on [^\n]*\\.\\.\\.Ok!|Already stamped!)\n$")
  message(FATAL_ERROR "Stamping ${PROGRAM} failed (status ${status}):\n${output}${errors}")
endif()
