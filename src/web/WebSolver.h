#pragma once

// The table's winnability sign, winning line and hints in the browser: the page has no threads
// without special headers, so the questions go to a Web Worker running the solver alone
// (pyramid-solver-worker.js, built from src/web/SolverWorker.cpp). The solver's search runs
// there unchanged and at full speed, and the frame never waits for it; slicing the search
// across frames would have meant making it resumable.
class WebSolver {
public:
    // Starts the worker and makes every winnability checker made from now on ask it.
    static void start();
};
