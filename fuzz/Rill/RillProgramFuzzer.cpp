// Rill program files on arbitrary bytes: loaded as the load event loads them (a broken file is refused with
// a message naming it), and the program's main procedure run with arguments. Each input starts from a clean
// variable system and no programs.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Variables/VornVariables.h"
#include "Core/VornCore.h"
#include "Rill/Rill.h"

namespace {

void StartCoreOnce()
{
    static const bool started = [] {
        auto* core = new VornCore;
        core->Startup();
        return true;
    }();
    (void)started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartCoreOnce();
    return RunReader([&] {
        VornVariable::ShutdownVariableSystem();
        VornVariable::InitializeVariableSystem();
        rill::Rill::Initialize();
        rill::Rill& rill = rill::Rill::GetInstance();
        rill::RillProgram* program = rill.LoadProgram(WriteInputFile(data, size, "Input.Rill.xml"));
        if (program) {
            rill.RunProgramByName(program->GetName(), "1 2 three");
        }
    });
}
