function Tester.onInit ( )
	local list = ai.set ( "tList" )
	local other = ai.set ( "tOther" )
	local folder = test.value ( "folder" )
	local rows = {
		-- A list that holds two names already.
		test.row ( system.findFiles, { list, test.value ( "first" ), "*" }, true ),
		test.row ( system.findFiles, { list, folder, "*.txt" }, true ),
		test.row ( system.findFiles, { list, folder, "*.none" }, false ),
		test.row ( system.findFiles, { other, folder .. "/missing", "*" }, false ),
		test.row ( system.findFiles, { }, false ),
		test.row ( system.findDirectories, { other, folder }, true ),
		test.row ( system.findDirectories, { test.handle ( 999 ), folder }, true ),
		test.row ( system.findDirectories, { other, folder .. "/missing" }, false ),
		-- Only the game's folders are listed: the work folder itself and what lies in it, never a
		-- folder beside it, a sibling whose name begins with its name, what ".." (escaped or not, in
		-- the folder or in the filter) or a link inside reaches.
		test.row ( system.findDirectories, { test.handle ( 999 ), test.value ( "work" ) }, true ),
		test.row ( system.findFiles, { other, test.value ( "outside" ), "*" }, false ),
		test.row ( system.findDirectories, { other, test.value ( "outside" ) }, false ),
		test.row ( system.findFiles, { other, test.value ( "sibling" ), "*" }, false ),
		test.row ( system.findFiles, { other, test.value ( "climb" ), "*" }, false ),
		test.row ( system.findFiles, { other, test.value ( "escapedClimb" ), "*" }, false ),
		test.row ( system.findFiles, { other, test.value ( "first" ), "../../../outside/*" }, false ),
		test.row ( system.findFiles, { other, test.value ( "link" ), "*" }, false ),
		test.row ( system.findDirectories, { other, test.value ( "link" ) }, false ),
		-- The pack's folder is the game's too, but not the folder it sits in.
		test.row ( system.findFiles, { test.handle ( 999 ), test.value ( "pack" ), "*.txt" }, true ),
		test.row ( system.findDirectories, { test.handle ( 999 ), test.value ( "pack" ) }, true ),
		test.row ( system.findFiles, { other, test.value ( "shelf" ), "*" }, false ),
		test.row ( system.findDirectories, { other, test.value ( "shelf" ) }, false ),
		test.row ( system.findFiles, { other, test.value ( "pack" ), "../*" }, false ),
		-- Without the host's operations: the kernel's warning and the neutral answers.
		test.row ( system.launch, { "game.zpa", "none" }, false ),
		test.row ( system.install, { "game.zpa" } ),
		test.row ( system.isInstalled, { "game.zpa" }, false ),
		test.row ( system.getInstallationStatus, { "game.zpa" }, 0 ),
		test.row ( system.openURL, { "https://example.invalid/", "_blank" } ),
	}
	test.run ( rows )
	test.done ( )
end
