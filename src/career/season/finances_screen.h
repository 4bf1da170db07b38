#pragma once
// The finances screen: the shop's cars and property with their pictures, and the balance that
// splits the player's cash by where it came from. Each returns 0.

// While the save cannot be read the screen is not opened: the player stays where he was, told
// once.
int SetUpScreen_Finances();
// Where the money came from and went: the prize money, the casino's net result, minus the value
// of the cars and of the property owned (the player's and the friends' gifts), the sponsorship.
// No total: the start money is in the cash but has no line, so the lines add up to the cash less
// the start money.
int SetUpPanel_Balance();
