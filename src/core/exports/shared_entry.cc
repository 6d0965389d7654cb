// The shared library's own translation unit. Everything it exports comes from the
// internal library, linked whole; the linker version script generated from the export list keeps
// only the public names visible.
