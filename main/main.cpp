// Quillon: plays a game folder described by data. For now the entry only announces itself.
#include <cstdio>

int main()
{
    std::printf("Quillon v1.22\n");
    return 0;
}
