#pragma once
// Playback: the recorded frames turned back into car poses. Every car has one cursor into its
// own frames; the controls move the cursors, and each frame advance copies the frame under a
// cursor into its car so that the ordinary race drawing shows it.
class TCar;
class TTrack;

namespace replay {

// The speed codes of a frame advance, compared exactly.
inline constexpr float kRewind = -0.1f;     // three frames back
inline constexpr float kFastForward = 0.1f; // three frames on
inline constexpr float kSlowMotion = 2.0f;  // one frame on, 50 ms later than normal
inline constexpr float kNormal = 1.0f;      // any other code of 0 or more: one on; below 0: one back

// TCar.ReplayStepAll: one timed advance of every car, then every car shows its frame. Does
// nothing until updateTime (plus 50 ms in slow motion) has passed since the last advance ended.
void ReplayStepAll(float speed, int nowMs, int updateTime);
// TCar.ReplayFrame: the frame under the car's cursor into the car's pose and state.
void ReplayFrame(TCar &car);
void ReplayFrameAll();
// Cursors only; the cars take their places at the next advance.
void ReplayFirstFrameAll();
void ReplayLastFrameAll();
// Every cursor moved together until the followed car's lap changes or any list runs out.
void ReplayNextLapAll();
void ReplayPreviousLapAll();
// Follows the car one recorded place ahead (behind), wrapping round the sorted list.
void ReplayCarAhead();
void ReplayCarBehind();
// Every car back on its last frame, the state it had when the replay began; finished cars aim
// at the racing line again.
void LastReplayFrameAll();

// TTrack.Replay: into the replay following the player's driver, or out of it. Answers the game
// time to take out of the clock on the way out after the player's finish, else 0.
int ToggleReplay(TTrack &track, int myDriverId, int gameClockNow);

// One replay update step's controls: the advance at the speed held, then the jumps and car
// choices in their fixed order.
void ReplayControls(int nowMs, int updateTime);

// The clock of the last advance, forgotten between test runs.
void ResetPlayback();

} // namespace replay
