function Tester.onInit ( )
	-- Paths out of the game's plug-in folder, or to a library, load nothing.
	local rows = {
		test.row ( application.registerNativePlugin, { "../Plugins/Evil" }, false ),
		test.row ( application.registerNativePlugin, { "/tmp/libEvil.so" }, false ),
		test.row ( application.registerNativePlugin, { "Evil/Contents/Linux/libEvil.so" }, false ),
		test.row ( application.registerNativePlugin, { "Missing" }, false ),
	}
	test.run ( rows )
	test.done ( )
end
