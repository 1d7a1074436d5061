// A folder of externals/ that the build's list misses: no kelvane_add_external line.
