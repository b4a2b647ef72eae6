function Tester.onInit ( )
	system.setWakeLock ( true )
	system.setClipboardText ( "voxel clip" )
	test.eq ( system.getClipboardText ( ), "voxel clip" )
	system.setClipboardText ( "" )
	test.eq ( system.getClipboardText ( ), "voxel clip", "an empty text leaves the clipboard" )
	test.done ( )
end
