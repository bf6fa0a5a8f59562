// The two progress records as the template declares them, compiled into an assembly named
// NaloTemplate so that the standard binary formatter binds the streams' class names to them.
using System;
using System.Collections.Generic;

namespace NaloTemplateNamespace
{
    public class GalleryModule
    {
        [Serializable]
        public class SaveData
        {
            public List<string> passedLevels = new List<string>();
            public List<int> highscores = new List<int>();
            public int activeLevelIndex;
            public string activeLevelID;
            public int stage;
            public int checkpoint;
            public int totalPlayedLevelCount;
        }
    }

    public class ShopModule
    {
        [Serializable]
        public class SaveData
        {
            public long coins;
            public List<string> unlockedItems = new List<string>();
            public List<string> equippedItems = new List<string>();
            public string nextFreeUnlock;
            public int nextFreeUnlockProgress;
        }
    }
}
