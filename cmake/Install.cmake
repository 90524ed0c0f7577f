# The DLL, and what a host's or a plug-in's author builds against.
include(GNUInstallDirs)

install(TARGETS vxr_marshaller LIBRARY DESTINATION "${CMAKE_INSTALL_BINDIR}")

# A host shares strings, value arrays and records with the DLL, so it links their code. A plug-in
# links nothing.
install(TARGETS lum datacache vxr_1_0_64_plugin)

set(include_dir "${CMAKE_INSTALL_INCLUDEDIR}/vxr")
install(DIRECTORY src/lum src/datacache DESTINATION "${include_dir}" FILES_MATCHING PATTERN *.h)
install(DIRECTORY src/plugins/util/vxr_1_0_64_plugin/host
  DESTINATION "${include_dir}/plugins/util/vxr_1_0_64_plugin" FILES_MATCHING PATTERN *.h)
install(FILES src/marshaller/EntryPoints.h src/marshaller/Korvex.h
  DESTINATION "${include_dir}/marshaller")
install(FILES src/marshaller/ComImpl/ComInterfaces.h DESTINATION "${include_dir}/marshaller/ComImpl")
install(FILES src/marshaller/export/Exception.h src/marshaller/export/ZelData.h
  DESTINATION "${include_dir}/marshaller/export")

install(DIRECTORY docs/ DESTINATION "${CMAKE_INSTALL_DOCDIR}")
