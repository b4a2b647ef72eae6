function Tester.onInit ( )
	-- "Skin" is a loaded texture. The C++ side reads the columns, flags, icon and action left on "List"
	-- and "Flags", and counts the "TODO" errors.
	local u = application.getCurrentUser ( )
	local l = hud.newComponent ( u, hud.kComponentTypeList, "List" )
	local f = hud.newComponent ( u, hud.kComponentTypeList, "Flags" )
	local label = hud.newComponent ( u, hud.kComponentTypeLabel, "Label" )
	local gone = hud.newComponent ( u, hud.kComponentTypeList )
	hud.destroyComponent ( gone )
	local bad = test.handle ( 9999 )
	local a = hud.newAction ( u, "Changed" )
	local rows = {
		-- A new list: one column, no rows, nothing selected, at the top.
		test.row ( hud.getListItemCount, { l }, 0 ),
		test.row ( hud.getListColumnCount, { l }, 1 ),
		test.row ( hud.getListSelectedItemCount, { l }, 0 ),
		test.row ( hud.getListSelectedItemAt, { l, 0 }, -1 ),
		test.row ( hud.getListVerticalScrollPos, { l }, 0 ),
		-- A handle that names nothing, and one whose list was destroyed in this run.
		test.row ( hud.getListItemCount, { bad }, 0 ),
		test.row ( hud.addListItem, { gone, "x" }, nil ),
		test.row ( hud.addListItem, { bad, "x" }, nil ),
		test.row ( hud.getListItemTextAt, { bad, 0, 0 }, "" ),
		test.row ( hud.getListItemIconAt, { gone, 0, 0 }, "" ),
		test.row ( hud.setListItemIconAt, { bad, 0, 0, "Skin" } ),
		test.row ( hud.getListColumnCount, { gone }, 0 ),
		test.row ( hud.addListColumn, { bad }, 4294967296 ),
		test.row ( hud.addListColumn, { gone }, 4294967296 ),
		test.row ( hud.getListSelectedItemCount, { bad }, 0 ),
		test.row ( hud.getListSelectedItemAt, { bad, 0 }, 0 ),
		test.row ( hud.getListSelectedItemAt, { gone, 0 }, 0 ),
		test.row ( hud.getListVerticalScrollPos, { bad }, 0 ),
		test.row ( hud.removeListItemAt, { bad, 0 } ),
		test.row ( hud.selectListItemAt, { gone, 0, true } ),
		test.row ( hud.removeListAllItems, { bad } ),
		test.row ( hud.selectListAllItems, { gone, true } ),
		test.row ( hud.setListItemTextAt, { bad, 0, 0, "x" } ),
		test.row ( hud.removeListColumnAt, { bad, 0 } ),
		test.row ( hud.setListColumnTextAlignmentAt, { gone, 0, 1, 1 } ),
		test.row ( hud.setListColumnWidthAt, { bad, 0, 50 } ),
		test.row ( hud.enableListSelection, { bad, false } ),
		test.row ( hud.enableListSingleSelection, { gone, true } ),
		test.row ( hud.enableListSingleSelectionToggling, { bad, false } ),
		test.row ( hud.enableListSmoothScrolling, { bad, true } ),
		test.row ( hud.enableListFingerScrolling, { gone, true } ),
		test.row ( hud.enableListMouseWheelHandling, { bad, true } ),
		test.row ( hud.setListVerticalScrollPos, { bad, 50 } ),
		test.row ( hud.setListOnSelectionChangedAction, { gone, a } ),
		-- Rows: a new row has one text whatever the columns; a later column reads "" until it is set.
		test.row ( hud.addListColumn, { l }, 1 ),
		test.row ( hud.addListColumn, { l }, 2 ),
		test.row ( hud.getListColumnCount, { l }, 3 ),
		test.row ( hud.addListItem, { l, "zero" }, 0 ),
		test.row ( hud.addListItem, { l, "one" }, 1 ),
		test.row ( hud.addListItem, { l }, 2 ),
		test.row ( hud.addListItem, { l, 3 }, 3 ),
		test.row ( hud.addListItem, { l, "four" }, 4 ),
		test.row ( hud.getListItemCount, { l }, 5 ),
		test.row ( hud.getListItemTextAt, { l, 0, 0 }, "zero" ),
		test.row ( hud.getListItemTextAt, { l, 2, 0 }, "" ),
		test.row ( hud.getListItemTextAt, { l, 3, 0 }, "3" ),
		test.row ( hud.getListItemTextAt, { l, 0, 2 }, "" ),
		test.row ( hud.setListItemTextAt, { l, 0, 2, "zero.2" } ),
		test.row ( hud.getListItemTextAt, { l, 0, 2 }, "zero.2" ),
		test.row ( hud.getListItemTextAt, { l, 0, 1 }, "" ),
		test.row ( hud.getListItemTextAt, { l, 0, 7 }, "" ),
		test.row ( hud.setListItemTextAt, { l, 1, 0, "uno" } ),
		test.row ( hud.getListItemTextAt, { l, 1, 0 }, "uno" ),
		test.row ( hud.setListItemTextAt, { l, 5, 0, "past" } ),
		test.row ( hud.setListItemTextAt, { l, -1, 0, "past" } ),
		test.row ( hud.getListItemTextAt, { l, 5, 0 }, "" ),
		test.row ( hud.getListItemTextAt, { l, -1, 0 }, "" ),
		test.row ( hud.getListItemCount, { l }, 5 ),
		-- Icons by name: a name that finds nothing keeps the icon, an empty or missing name clears it.
		test.row ( hud.setListItemIconAt, { l, 1, 2, "Skin" } ),
		test.row ( hud.getListItemIconAt, { l, 1, 2 }, "Skin" ),
		test.row ( hud.getListItemIconAt, { l, 1, 1 }, "" ),
		test.row ( hud.getListItemIconAt, { l, 1, 9 }, "" ),
		test.row ( hud.getListItemIconAt, { l, 9, 0 }, "" ),
		test.row ( hud.setListItemIconAt, { l, 1, 2, "NoSuchIcon" } ),
		test.row ( hud.getListItemIconAt, { l, 1, 2 }, "Skin" ),
		test.row ( hud.setListItemIconAt, { l, 1, 2, "" } ),
		test.row ( hud.getListItemIconAt, { l, 1, 2 }, "" ),
		test.row ( hud.setListItemIconAt, { l, 1, 0, "Skin" } ),
		test.row ( hud.setListItemIconAt, { l, 1, 0 } ),
		test.row ( hud.getListItemIconAt, { l, 1, 0 }, "" ),
		test.row ( hud.setListItemIconAt, { l, 5, 0, "Skin" } ),
		test.row ( hud.setListItemIconAt, { l, 4, 1, "Skin" } ),
		test.row ( hud.setListItemIconAt, { l, 0, 0, "Skin" } ),
		-- Removing: later rows move up, an index past the end removes nothing.
		test.row ( hud.removeListItemAt, { l, 1 } ),
		test.row ( hud.removeListItemAt, { l, 4 } ),
		test.row ( hud.removeListItemAt, { l, -1 } ),
		test.row ( hud.getListItemCount, { l }, 4 ),
		test.row ( hud.getListItemTextAt, { l, 1, 0 }, "" ),
		test.row ( hud.getListItemTextAt, { l, 3, 0 }, "four" ),
		test.row ( hud.getListItemIconAt, { l, 3, 1 }, "Skin" ),
		-- Columns: alignments keep their low bytes, widths are percent; past the count nothing; a
		-- column is never removed.
		test.row ( hud.setListColumnTextAlignmentAt, { l, 1, hud.kAlignRight, 260 } ),
		test.row ( hud.setListColumnTextAlignmentAt, { l, 3, 1, 1 } ),
		test.row ( hud.setListColumnWidthAt, { l, 1, 25 } ),
		test.row ( hud.setListColumnWidthAt, { l, 3, 25 } ),
		test.row ( hud.removeListColumnAt, { l, 1 } ),
		test.row ( hud.getListColumnCount, { l }, 3 ),
		-- The bindings take any component: a label keeps rows it never shows.
		test.row ( hud.addListItem, { label, "hidden" }, 0 ),
		test.row ( hud.getListColumnCount, { label }, 0 ),
		test.row ( hud.getListItemTextAt, { label, 0, 0 }, "hidden" ),
		-- The action run when the user changes the selection: an action that does not resolve removes it.
		test.row ( hud.setListOnSelectionChangedAction, { f, a } ),
		test.row ( hud.setListOnSelectionChangedAction, { f, bad } ),
		test.row ( hud.setListOnSelectionChangedAction, { l, a } ),
		-- Flags the C++ side reads: smooth on then off, finger and wheel on.
		test.row ( hud.enableListSmoothScrolling, { f, true } ),
		test.row ( hud.enableListSmoothScrolling, { f, false } ),
		test.row ( hud.enableListFingerScrolling, { f, true } ),
		test.row ( hud.enableListMouseWheelHandling, { f, true } ),
		test.row ( hud.enableListSingleSelection, { f, true } ),
		test.row ( hud.enableListSingleSelectionToggling, { f, false } ),
		test.row ( hud.enableListSelection, { f, false } ),
	}
	test.run ( rows )

	-- The selection: each case sets up a new list of five rows with its steps, then names the rows
	-- left selected in order. A step is a row and a flag (selectListItemAt), or "all", "enable",
	-- "single" or "toggling" and a flag.
	local steps = {
		all = function ( h, b ) hud.selectListAllItems ( h, b ) end,
		enable = function ( h, b ) hud.enableListSelection ( h, b ) end,
		single = function ( h, b ) hud.enableListSingleSelection ( h, b ) end,
		toggling = function ( h, b ) hud.enableListSingleSelectionToggling ( h, b ) end,
	}
	local cases = {
		{ "several rows", { { 0, true }, { 2, true }, { 4, true }, { 2, false } }, { 0, 4 } },
		{ "selecting twice", { { 3, true }, { 3, true } }, { 3 } },
		{ "rows past the end", { { 5, true }, { -1, true }, { 9.7, true } }, { } },
		{ "an index truncated", { { 1.9, true } }, { 1 } },
		{ "single selection", { { "single", true }, { 0, true }, { 2, true } }, { 2 } },
		{ "single selection deselects", { { "single", true }, { 2, true }, { 2, false } }, { } },
		{ "single selection keeps what was", { { 0, true }, { 3, true }, { "single", true } }, { 0, 3 } },
		{ "toggling disabled", { { "single", true }, { "toggling", false }, { 2, true }, { 2, false } }, { 2 } },
		{ "toggling disabled, all off", { { "single", true }, { "toggling", false }, { 2, true }, { "all", false } }, { 2 } },
		{ "toggling disabled, selecting moves", { { "single", true }, { "toggling", false }, { 2, true }, { 4, true } }, { 4 } },
		{ "toggling disabled, several rows", { { "toggling", false }, { 2, true }, { 2, false } }, { } },
		{ "toggling enabled again", { { "single", true }, { "toggling", false }, { 2, true }, { "toggling", true }, { 2, false } }, { } },
		{ "selection off deselects", { { 0, true }, { 3, true }, { "enable", false } }, { } },
		{ "selection off, script selects", { { "enable", false }, { 1, true }, { 3, true } }, { 1, 3 } },
		{ "selection off, toggling disabled", { { "single", true }, { "toggling", false }, { 1, true }, { "enable", false } }, { 1 } },
		{ "selection on again", { { "enable", false }, { "enable", true }, { 2, true } }, { 2 } },
		{ "all rows", { { "all", true } }, { 0, 1, 2, 3, 4 } },
		{ "all rows, then none", { { "all", true }, { "all", false } }, { } },
		{ "all rows, single selection", { { "single", true }, { "all", true } }, { 4 } },
	}
	for _, c in ipairs ( cases ) do
		local h = hud.newComponent ( u, hud.kComponentTypeList )
		for i = 0, 4 do hud.addListItem ( h, "row" .. i ) end
		for _, s in ipairs ( c[2] ) do
			if type ( s[1] ) == "string" then steps[s[1]] ( h, s[2] ) else hud.selectListItemAt ( h, s[1], s[2] ) end
		end
		test.eq ( hud.getListSelectedItemCount ( h ), #c[3], c[1] .. ": count" )
		for i, iRow in ipairs ( c[3] ) do
			test.eq ( hud.getListSelectedItemAt ( h, i - 1 ), iRow, c[1] .. ": selected " .. ( i - 1 ) )
		end
		test.eq ( hud.getListSelectedItemAt ( h, #c[3] ), -1, c[1] .. ": past the last" )
		hud.destroyComponent ( h )
	end

	-- Scrolling, in percent of the scroll range: 0 while every row fits (five rows of 12.5%).
	local s = hud.newComponent ( u, hud.kComponentTypeList )
	for i = 0, 4 do hud.addListItem ( s, "row" .. i ) end
	local r = function ( n ) return test.approx ( n, 1e-3 ) end
	test.run ( {
		test.row ( hud.setListVerticalScrollPos, { s, 50 } ),
		test.row ( hud.getListVerticalScrollPos, { s }, 0 ),
	} )
	-- Sixteen rows are twice the height: the range is a half, and the position clamps into it.
	for i = 5, 15 do hud.addListItem ( s, "row" .. i ) end
	test.run ( {
		test.row ( hud.setListVerticalScrollPos, { s, 50 } ),
		test.row ( hud.getListVerticalScrollPos, { s }, r ( 50 ) ),
		test.row ( hud.setListVerticalScrollPos, { s, 150 } ),
		test.row ( hud.getListVerticalScrollPos, { s }, r ( 100 ) ),
		test.row ( hud.setListVerticalScrollPos, { s, -10 } ),
		test.row ( hud.getListVerticalScrollPos, { s }, 0 ),
		-- Smooth scrolling moves the target only: the position read is where the list is now.
		test.row ( hud.enableListSmoothScrolling, { s, true } ),
		test.row ( hud.setListVerticalScrollPos, { s, 75 } ),
		test.row ( hud.getListVerticalScrollPos, { s }, 0 ),
		test.row ( hud.removeListAllItems, { s } ),
		test.row ( hud.getListItemCount, { s }, 0 ),
		test.row ( hud.getListVerticalScrollPos, { s }, 0 ),
	} )
	test.done ( )
end
