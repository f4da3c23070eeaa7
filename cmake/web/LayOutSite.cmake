# Lays out the web site (cmake -P): the page, manifest and service worker from web/, the icons
# the asset tool drew, and the two modules. The service worker's cache is named after a digest
# of every file it keeps, so a new build replaces the old files at the next visit and an
# unchanged one keeps serving from the cache.
#   -DOUT=site folder -DBIN=module build folder -DPAGE=web/ -DRESOURCES=built resources -DVERSION=x.y.z
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/icons)
set(files index.html manifest.webmanifest pyramid.js pyramid.wasm pyramid.data
    pyramid-solver-worker.js pyramid-solver-worker.wasm)
foreach(f pyramid.js pyramid.wasm pyramid.data pyramid-solver-worker.js pyramid-solver-worker.wasm)
  file(COPY ${BIN}/${f} DESTINATION ${OUT})
endforeach()
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest DESTINATION ${OUT})
foreach(size 128 256 512)
  file(COPY ${RESOURCES}/icons/pyramid-${size}.png DESTINATION ${OUT}/icons)
  list(APPEND files icons/pyramid-${size}.png)
endforeach()

set(digests "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} d)
  string(APPEND digests "${d}")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 16 site_digest)
set(kept "")
foreach(f ${files})
  string(APPEND kept "  './${f}',\n")
endforeach()
file(READ ${PAGE}/sw.js worker)
string(REPLACE "@CACHE_NAME@" "pyramid-${VERSION}-${site_digest}" worker "${worker}")
string(REPLACE "@FILES@" "${kept}" worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
