#pragma once
// The running puzzle picture's cut, made ahead of time: once a picture is being collected, the
// retention layer's frame hook starts cutting it on a worker thread (with its stored edge matrix,
// or a fresh seed drawn then), and the puzzle popup takes the result when it opens, waiting only
// if the cut is still running. So a popup opens with its pieces at once, the frames never wait
// on a large picture, and the frame at which pieces show never depends on the worker's speed.
#include <memory>
#include <string>
#include <vector>

#include "retention/puzzle/PuzzleGenerator.h"

class PuzzleCutCache {
 public:
  struct Cut {
    int targetId = 0, cols = 0, rows = 0;
    std::vector<PuzzleElement> pieces;
    PuzzleGenerator::PuzzleMatrix matrix;
    // The matrix was drawn by this cut (the caller stores it).
    bool fresh = false;
  };

  // Starts the running picture's cut when none is made or running for it (nothing while no
  // picture is being collected).
  static void Prepare();
  // The running picture's cut: the one prepared (waited for if still running), else made now.
  // Null while no picture can be cut (no data, a picture that does not read).
  static std::shared_ptr<const Cut> Take();
  // The caller stored the fresh cut's matrix: the cut stays valid for the stored text.
  static void MarkStored(const std::string& matrixJson);
  // Forgets every cut (a new boot, tests).
  static void Clear();
};
