// Quillon: plays two-dimensional tile-and-entity games described by data.
#include "main/ProgramEntry.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
