// A library that another test library needs and that lies only beside it, on no search path.

extern "C" __attribute__((visibility("default"))) int VoxBesideDependencyValue() { return 40; }
