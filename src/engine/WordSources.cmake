# Sources and libraries of the Word document readers, kept apart so they can grow on their own.
set(VANTREL_WORD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WordConversion.cpp
)
set(VANTREL_WORD_LIBRARIES)
