# The user's guide: docs/guide/guide.md with the pictures of docs/screenshots,
# made into one HTML file that holds its pictures (pandoc), so that it can
# travel alone beside the program. Without pandoc the build goes on without
# the guide; the packages' checks then miss it.
find_program(ZL_PANDOC pandoc)
set(ZL_GUIDE_HTML)
if(ZL_PANDOC)
  set(ZL_GUIDE_HTML ${PROJECT_BINARY_DIR}/guide/guide.html)
  file(GLOB zl_guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)
  add_custom_command(OUTPUT ${ZL_GUIDE_HTML}
    COMMAND ${ZL_PANDOC} ${PROJECT_SOURCE_DIR}/docs/guide/guide.md
            --from markdown --to html5 --standalone --self-contained --toc --toc-depth 2
            --metadata lang=ru --metadata toc-title=Содержание
            --css ${PROJECT_SOURCE_DIR}/docs/guide/guide.css
            --resource-path ${PROJECT_SOURCE_DIR}/docs/guide
            --output ${ZL_GUIDE_HTML}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide/guide.md ${PROJECT_SOURCE_DIR}/docs/guide/guide.css
            ${zl_guide_pictures}
    COMMENT "The user's guide in HTML" VERBATIM)
  add_custom_target(guide ALL DEPENDS ${ZL_GUIDE_HTML})
else()
  message(STATUS "pandoc not found: the user's guide is not built (scripts/install-deps package)")
endif()
