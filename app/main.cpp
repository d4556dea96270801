/*
 * Hands the command line to ProgramStart::Main, whose result becomes the exit code.
 */
#include "app/ProgramStart.h"

int main(int argc, char **argv)
{
    return ProgramStart::Main(argc, argv);
}
