# Sources and libraries of the Word document readers, kept apart so they can grow on their own.
# The readers themselves (without the temporary file) are listed separately for the fuzz targets.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
pkg_check_modules(LIBGSF REQUIRED IMPORTED_TARGET GLOBAL libgsf-1)
find_package(pugixml QUIET GLOBAL)
if(TARGET pugixml::pugixml)
    set(VANTREL_PUGIXML_TARGET pugixml::pugixml)
else()
    pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET GLOBAL pugixml)
    set(VANTREL_PUGIXML_TARGET PkgConfig::PUGIXML)
endif()

set(VANTREL_WORD_READER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DocFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocxPackage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TListCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TMSWBaseDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TMSWordDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TMSWordXDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TTextBudget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordWrap.cpp
)
set(VANTREL_WORD_SOURCES
    ${VANTREL_WORD_READER_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/WordConversion.cpp
)
set(VANTREL_WORD_LIBRARIES PkgConfig::LIBZIP PkgConfig::LIBGSF ${VANTREL_PUGIXML_TARGET})
