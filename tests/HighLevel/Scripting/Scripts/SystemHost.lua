-- The host's cache answers 0.5 for "half", 1 for "whole" and -2 for anything else; its launcher
-- refuses "refused.zpa".
function Tester.onInit ( )
	local rows = {
		test.row ( system.openURL, { "http://127.0.0.1/page", "_blank" } ),
		test.row ( system.openURL, { "http://127.0.0.1/alone" } ),
		test.row ( system.install, { "http://127.0.0.1/game.zpa" } ),
		test.row ( system.getInstallationStatus, { "half" }, 0.5 ),
		test.row ( system.getInstallationStatus, { "broken" }, -2 ),
		test.row ( system.isInstalled, { "half" }, false ),
		test.row ( system.isInstalled, { "whole" }, true ),
		test.row ( system.launch, { "next.zpa", "none" }, true ),
		test.row ( system.launch, { "refused.zpa" }, false ),
	}
	test.run ( rows )
	test.done ( )
end
