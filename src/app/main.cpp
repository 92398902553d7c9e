/*
 * Prints one fixed line to standard output and returns success.
 */
#include <cstdio>
int main() { std::puts("windloft"); return 0; }
