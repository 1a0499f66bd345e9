#include <cstdio>
int main() { std::puts("usage: furrow script FILE..."); return 0; }
