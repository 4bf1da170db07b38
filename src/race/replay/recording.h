#pragma once
// Recording: every car of a driving session keeps one frame per fixed step, the raw material of
// the in-session replay, the replay file and the practice ghost.
#include <cstddef>

class TCar;

namespace replay {

// Frames one list makes room for at a time: a minute of driving, so recording allocates about
// once a minute per car instead of once per step.
inline constexpr std::size_t kFrameBlock = 40 * 60;

// TCar.UpdateReplayDataAll: one frame for every car, in list order, while driving and past the
// grid. Nothing is recorded on the grid, paused, in the pit menu, in replay or the editor.
void RecordAllCars();
// TCar.UpdateReplayData: appends the car's state now to its frame list.
void RecordCar(TCar &car);
// TCar.ResetReplayFramesAll: every playback cursor on its car's first frame, or none.
void ResetReplayFramesAll();
// TCar.ClearReplayFramesAll: every car's frames gone and its playback cursor none.
void ClearReplayFramesAll();
// Empties one car's frames (practice and qualifying drop what came before the first timed lap).
void ClearRecording(TCar &car);

} // namespace replay
