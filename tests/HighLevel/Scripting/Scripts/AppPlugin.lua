function Tester.onInit ( )
	-- A script names a plug-in of the game's plug-in folder: a path, even to a loadable plug-in
	-- library, or one that leaves the folder, loads nothing.
	local rows = {
		test.row ( application.registerNativePlugin, { test.value ( "library" ) }, false ),
		test.row ( application.registerNativePlugin, { test.value ( "folder" ) }, false ),
		test.row ( application.registerNativePlugin, { "../Loose" }, false ),
		test.row ( application.registerNativePlugin, { "../Loose/TestPlugin.so" }, false ),
		test.row ( application.registerNativePlugin, { "Missing" }, false ),
	}
	test.run ( rows )
	test.eq ( tp, nil, "the plug-in's package" )
	test.done ( )
end
