# The standard formatter's side of the progress files (NrbfInterop.exe with the record classes
# in an assembly named NaloTemplate), built with Mono for the interop tests and the codec
# benchmark. Without mcs and mono nothing is built and the global property
# NALO_NRBF_INTEROP_EXE stays empty; the tests that need it then skip.
get_property(nalo_interop_done GLOBAL PROPERTY NALO_NRBF_INTEROP_CHECKED)
if(NOT nalo_interop_done)
  set_property(GLOBAL PROPERTY NALO_NRBF_INTEROP_CHECKED TRUE)
  find_program(NALO_MCS mcs)
  find_program(NALO_MONO mono)
  if(NALO_MCS AND NALO_MONO)
    set(nalo_interop_src ${CMAKE_CURRENT_LIST_DIR})
    set(nalo_interop_dir ${CMAKE_BINARY_DIR}/nrbf_interop)
    add_custom_command(
      OUTPUT ${nalo_interop_dir}/NaloTemplate.dll ${nalo_interop_dir}/NrbfInterop.exe
      COMMAND ${CMAKE_COMMAND} -E make_directory ${nalo_interop_dir}
      COMMAND ${NALO_MCS} -nologo -target:library -out:${nalo_interop_dir}/NaloTemplate.dll
              ${nalo_interop_src}/SaveRecords.cs
      COMMAND ${NALO_MCS} -nologo -out:${nalo_interop_dir}/NrbfInterop.exe
              -r:${nalo_interop_dir}/NaloTemplate.dll ${nalo_interop_src}/NrbfInterop.cs
      DEPENDS ${nalo_interop_src}/SaveRecords.cs ${nalo_interop_src}/NrbfInterop.cs
      COMMENT "Building the NRBF interop helper with mcs"
      VERBATIM)
    add_custom_target(nrbf_interop DEPENDS ${nalo_interop_dir}/NaloTemplate.dll ${nalo_interop_dir}/NrbfInterop.exe)
    set_property(GLOBAL PROPERTY NALO_NRBF_INTEROP_EXE ${nalo_interop_dir}/NrbfInterop.exe)
    set_property(GLOBAL PROPERTY NALO_NRBF_MONO ${NALO_MONO})
  else()
    message(STATUS "mcs or mono not found: the NRBF interop tests will skip")
  endif()
endif()
