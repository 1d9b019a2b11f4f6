-- The camps of the table "camp".
Camp = Camp or {}

Camp.CountryName = {[1] = "青嵐", [2] = "赤霞", [3] = "玄川"}
