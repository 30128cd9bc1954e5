// The precompiled header of the libraries is built with this empty unit.
