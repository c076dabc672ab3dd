# Instalación de la herramienta y su manual, y el paquete de Debian (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS calquin-derivar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# La simplificación de --simplificar y --latex, en la misma carpeta que el dibujo.
install(TARGETS calquin_simplificador_modulo LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/calquin)
# El dibujo de --grafica: calquin-derivar lo busca en libdir/calquin respecto de su bindir.
if(TARGET calquin_grafica_modulo)
  install(TARGETS calquin_grafica_modulo LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/calquin)
endif()
# Las páginas de manual van comprimidas, sin nombre ni fecha dentro: el paquete es el mismo
# en cada construcción.
find_program(CALQUIN_GZIP gzip REQUIRED)
set(paginas calquin-derivar)
if(CALQUIN_UI)
  list(APPEND paginas calquin)
endif()
foreach(pagina ${paginas})
  set(comprimida ${PROJECT_BINARY_DIR}/docs/${pagina}.1.gz)
  add_custom_command(OUTPUT ${comprimida}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/docs
                     COMMAND ${CALQUIN_GZIP} -9nc ${PROJECT_SOURCE_DIR}/docs/${pagina}.1 > ${comprimida}
                     DEPENDS ${PROJECT_SOURCE_DIR}/docs/${pagina}.1 VERBATIM)
  list(APPEND comprimidas ${comprimida})
endforeach()
add_custom_target(paginas_manual ALL DEPENDS ${comprimidas})
install(FILES ${comprimidas} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# La carpeta de documentación lleva el nombre del paquete, no el del proyecto.
install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/calquin)

set(CPACK_PACKAGE_NAME calquin)
set(CPACK_PACKAGE_VENDOR "Calquin")
# Quien construye el paquete para distribuirlo pone su dirección; la de omisión no es la de
# ninguna máquina en concreto.
set(CALQUIN_MANTENEDOR "Equipo de Calquin <mantenedores@calquin.example>" CACHE STRING
    "Nombre y dirección de quien mantiene el paquete de Debian")
set(CPACK_PACKAGE_CONTACT "${CALQUIN_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor de guiones matemáticos con derivación simbólica")
set(CPACK_PACKAGE_DESCRIPTION
    "Calquin es un editor de escritorio para guiones matemáticos pequeños, pensado para estudiantes
y docentes: se escribe una ecuación, explícita o implícita, y la orden Derivar añade su
derivada dy/dx, o cada paso, como comentarios. Incluye calquin-derivar, que hace lo mismo
desde la línea de órdenes.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# Las bibliotecas de las que depende salen de los propios ejecutables.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CALQUIN_UI)
  # Las letras de paso fijo del editor y los botones «Sí», «No», «Cancelar» en castellano.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n, qt6-qpa-plugins")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
