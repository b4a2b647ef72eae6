// A library that needs the library lying beside it (BesideDependency.cpp): it loads only where that
// folder is searched for what it needs.

extern "C" int VoxBesideDependencyValue();

extern "C" __attribute__((visibility("default"))) int VoxBesideModuleValue() { return VoxBesideDependencyValue() + 2; }
