// The holder of the one PuzzleGame of the run: found in the loaded scenes (extra ones are destroyed),
// else made from the "PuzzleGame" template, else created bare; kept across scene loads.
#pragma once

#include "engine/core/Ref.h"

class PuzzleGame;

class Sing {
  public:
    /// The single PuzzleGame; set up on first use, and again once the one held is gone.
    static PuzzleGame* gm();
    /// Only forces the set-up.
    static void Bind() { gm(); }

  private:
    static PuzzleGame* SetUp();
    static inline engine::Ref<PuzzleGame> _gm;
};
