// A library that tests load at run time: one exported function with a known answer.

extern "C" __attribute__((visibility("default"))) int VoxSampleModuleAdd(int a, int b) { return a + b; }
