#pragma once
// The casino's part of start-up: its two channels, the blackjack table's layout and card pictures,
// the five result banners and the game objects (all owned by the casino). Its nine sounds load on
// the first visit.

void MakeCasinoChannels();
// The table's centre and card rows for a display of the given size.
void SetBlackjackTableLayout(int width, int height);
// The back and the 52 faces, with each index's suit and value.
void LoadCardPictures();
void MakeResultBanners();
void MakeCasinoGames();

// The whole casino stretch, in start-up order.
void SetUpCasino();
