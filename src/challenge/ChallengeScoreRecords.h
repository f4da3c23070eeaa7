#pragma once

// The challenge records kept at the end of a won game, as plain rules the game table calls:
// the first solution of a challenge date, and the two score records (the day's best score of
// any game on the device clock, the challenge month's best score and its day) for the date
// DailyChallengeManage holds. The score rules themselves are WinRecorder's.
class ChallengeScoreRecords {
public:
    // The board type of the daily challenge board, opened again after a first solution.
    static constexpr int kDailyChallengeBoard = 6;

    // Today's best score after a win with this score: the stored best when it is at least the
    // score, otherwise the score, which is then stored ("Best_Score_%d_%d_%d", device date).
    static int getBestScoreOfToday(int score);
    // At a won challenge game, raises the challenge month's best score to this score and
    // remembers the challenge day with it; a tie keeps the earlier day. Nothing for other games.
    static void refreshChallengeDate(int score);
    // When the running game is a challenge whose date was not solved yet: marks the date
    // solved, sets the just-now-success flag, asks for the challenge board again and counts one
    // more solved challenge. Returns whether it did.
    static bool recordSolvedChallenge();
};
