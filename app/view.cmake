# The document view: the Qt sink of the RTF reader and the IDocumentView over
# the main window's QTextEdit. Included by app/CMakeLists.txt after Qt is found.
add_library(velmora_view STATIC
    ${CMAKE_CURRENT_LIST_DIR}/document_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_view.h
    ${CMAKE_CURRENT_LIST_DIR}/page_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_geometry.h
    ${CMAKE_CURRENT_LIST_DIR}/page_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_view.h
    ${CMAKE_CURRENT_LIST_DIR}/paged_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paged_document.h
    ${CMAKE_CURRENT_LIST_DIR}/text_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_search.h
    ${CMAKE_CURRENT_LIST_DIR}/rich_text_builder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rich_text_builder.h)
target_include_directories(velmora_view PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(velmora_view PUBLIC Qt6::Widgets velmora_rtf velmora_library PRIVATE velmora_options)
set_target_properties(velmora_view PROPERTIES AUTOMOC ON)
