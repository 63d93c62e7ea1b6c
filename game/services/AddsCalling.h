// The static call surface for advertisements and store pages that the game calls at fixed moments.
// Until the ad layer is in place each call is a no-op.
#pragma once

class AddsCalling {
  public:
    static void Show_Ads() {}
    static void Show_Rewarded_Ads() {}
    static void Show_Rating() {}
    static void More_Games() {}
};
