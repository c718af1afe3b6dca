# What `cmake --install` gives: the header, the module, its pkg-config file and the service.

install(TARGETS OrvZqMessage orv-mail-resident)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/orv TYPE INCLUDE)

# The file finds the rest from its own place, so it holds for any --prefix.
file(RELATIVE_PATH prefix_from_pkgconfig ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH includedir_from_prefix ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/OrvZqMessage.pc.in OrvZqMessage.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/OrvZqMessage.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
