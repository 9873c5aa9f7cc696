// The windows that reading a project, a results file or a source file drives, created
// once per process as the workbench creates them, and empty counts for each input.
#pragma once

namespace fuzz {

void StartWindows();
// No models, variables or groups and the first row selected, before each input.
void FreshProject();

}  // namespace fuzz
