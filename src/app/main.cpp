/*
 * Hands the command line to runRedadoro and returns its exit code.
 */
#include "RunRedadoro.h"

int main(int argc, char** argv)
{
    return runRedadoro(argc, argv);
}
