# Copies the program (read-only), the shipped data files and the figures into
# the distribution folder. Run by the "medium" target with -DSRC, -DDST,
# -DSHIPPED, -DDATA, -DCONTENT_SRC and -DCONTENT.
file(COPY_FILE ${SRC} ${DST})
file(CHMOD ${DST} PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(_f NorvikaI.tbo NorvikaHI.tbo Norvika.tbo)
  if(EXISTS ${SHIPPED}/${_f})
    file(COPY_FILE ${SHIPPED}/${_f} ${DATA}/${_f})
  else()
    message(WARNING "The shipped data file ${SHIPPED}/${_f} is missing; the medium has no ${_f}")
  endif()
endforeach()
if(EXISTS ${CONTENT_SRC})
  file(COPY ${CONTENT_SRC}/ DESTINATION ${CONTENT})
endif()
