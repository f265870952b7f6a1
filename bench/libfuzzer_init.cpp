// The application object of a fuzz target run by libFuzzer, which has main()
// and calls this once before the first input.
#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
